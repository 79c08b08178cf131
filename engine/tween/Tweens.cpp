#include "engine/tween/Tweens.h"
namespace eng {
void Tweens::advance(float) { (void)world_; }
}  // namespace eng
