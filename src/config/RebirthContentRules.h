#pragma once
#include "config/ContentCheck.h"

// With templates given: the attribute panel's template ("UIAttributePanel") places exactly one
// artifact icon (UIAttriSQItem, its shenqiId) per row of shenqi_cf.json, so every artifact
// the hall sells can be seen there and no icon names an artifact the table lacks.
ContentRule ArtifactIconTemplate();
