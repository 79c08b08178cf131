/*
 * Provides the storage for one program-wide flag, false at startup.
 */
#include "menu/AppCommonDebug.h"

bool AppCommonDebug::m_IsBonusOff = false;
