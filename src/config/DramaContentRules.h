#pragma once
#include "config/ContentCheck.h"

// Every line of the story panel's template has a row of the story table: a line without one
// would stay empty.
ContentRule DramaLines();
