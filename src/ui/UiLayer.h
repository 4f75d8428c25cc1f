#pragma once
// The interface layer's registration: its component classes and the widget hooks of the
// core. Called after RegisterBattleLayer (or the highest layer below it that the program links).
void RegisterUiLayer();
