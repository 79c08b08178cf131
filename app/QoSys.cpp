#include "app/QoSys.h"

namespace Qos {

eng::Ref<eng::SceneObject> QoSys::m_goQoSysAppCtrl;
eng::Ref<eng::SceneObject> QoSys::m_goQoSysAppCanvas;

}  // namespace Qos
