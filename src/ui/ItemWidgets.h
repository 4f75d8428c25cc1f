#pragma once
// The item cells, currency boxes, price buttons, item detail, coin flights and the boxes that
// follow the hero's state; registered by the interface layer.
void RegisterItemWidgets();
