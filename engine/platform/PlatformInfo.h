#pragma once
// Which kind of device the game runs on, and the app's version.
#include <string>
#include <string_view>

namespace eng {

enum class PlatformKind { Android, IOS, Desktop };

std::string_view toString(PlatformKind kind);

class PlatformInfo {
public:
    virtual ~PlatformInfo() = default;
    virtual PlatformKind kind() const = 0;
    virtual std::string appVersion() const = 0;
};

}  // namespace eng
