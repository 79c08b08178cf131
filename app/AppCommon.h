#pragma once
// App-wide common state and services. For now only the text language the text table reads.
#include <cstdint>

#include "engine/scene/Behaviour.h"

class AppCommon : public eng::BehaviourOf<AppCommon> {
public:
    enum class LanguageList : std::int32_t {
        English = 0,
        Japanese = 1,
    };

    // Which text column the text table reads. The game ships in English; tests switch it.
    static LanguageList UseLanguage;
};
