// The script parser asks ScriptTargets whether a name is a screen or a button, which
// reads only its table. The rest of that file finds objects in a running game, which
// the parser never calls; these stand-ins let the fuzzer link without the whole engine,
// and stop it at once should one ever be called.
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

namespace tandem::platform {

GameObject* Runtime::Find(std::string_view) const { __builtin_trap(); }
Transform& Transform::Child(std::size_t) const { __builtin_trap(); }

}  // namespace tandem::platform
