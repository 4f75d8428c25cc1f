#include "config/DramaHelper.h"
