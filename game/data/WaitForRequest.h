#pragma once
// Waiting in a frame routine until an asynchronous resource request is done.
//
//   auto request = resources.loadAsync<T>(path);
//   co_await Game::WaitForRequest(request);
//
// The caller keeps `request` alive (a local of the routine); the condition only looks at it
// through a plain pointer, as eng::waitUntil requires (see engine/routine/Routine.h).
#include <memory>

#include "engine/resources/Resources.h"
#include "engine/routine/Routine.h"

namespace Game {

template <class T>
eng::WaitUntil WaitForRequest(const std::shared_ptr<eng::ResourceRequest<T>>& request) {
    const eng::ResourceRequest<T>* pending = request.get();
    return eng::waitUntil([pending] { return !pending || pending->isDone; });
}

}  // namespace Game
