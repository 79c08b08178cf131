/*
 * Reads the curve's direction from template fields; SetInfo overwrites the same flag.
 */
#include "game/stage/GmCurveCtrl.h"

#include "engine/resources/JsonFields.h"

namespace Game {

void GmCurveCtrl::readJson(const nlohmann::json& fields) { eng::readField(fields, "m_IsCurveRight", m_IsCurveRight); }

}  // namespace Game
