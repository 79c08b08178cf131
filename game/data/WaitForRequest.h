#pragma once
// Waiting in a frame routine until an asynchronous resource request is done.
//
//   auto done = Game::WaitForRequest(request);
//   co_await done;
//
// Keep the awaiter in a named variable: with g++ 12, a lambda capturing a shared_ptr that
// is built inside the co_await expression itself (co_await eng::waitUntil([request] ...))
// is destroyed twice, and the request is freed while still in use (seen under ASan).
#include <memory>

#include "engine/resources/Resources.h"
#include "engine/routine/Routine.h"

namespace Game {

template <class T>
eng::WaitUntil WaitForRequest(std::shared_ptr<eng::ResourceRequest<T>> request) {
    return eng::waitUntil([request = std::move(request)] { return request->isDone; });
}

}  // namespace Game
