#include "app/AppCommon.h"

AppCommon::LanguageList AppCommon::UseLanguage = AppCommon::LanguageList::English;
