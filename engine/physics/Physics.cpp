#include "engine/physics/Physics.h"
namespace eng {
void Physics::simulate(float) { (void)world_; }
}  // namespace eng
