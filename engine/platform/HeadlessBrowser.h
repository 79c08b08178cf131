#pragma once
// Browser of a headless run: checks the address as a device would and records it.
#include <vector>

#include "engine/platform/Browser.h"

namespace eng {

class HeadlessBrowser : public Browser {
public:
    bool openUrl(const std::string& address) override;

    const std::vector<std::string>& opened() const { return opened_; }
    const std::vector<std::string>& refused() const { return refused_; }

private:
    std::vector<std::string> opened_;
    std::vector<std::string> refused_;
};

}  // namespace eng
