#pragma once
// How the device reaches the internet right now.
namespace eng {

enum class NetworkReachability {
    NotReachable,
    CarrierData,  // a mobile network
    LocalArea,    // wifi or cable
};

class Reachability {
public:
    virtual ~Reachability() = default;
    virtual NetworkReachability status() const = 0;
};

}  // namespace eng
