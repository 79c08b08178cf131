#pragma once
// Platform services the game reaches through the world (filled in by the platform module).
namespace eng {
struct Services {};
}  // namespace eng
