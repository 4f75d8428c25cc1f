#pragma once
// The battle layer's registration: its component classes. Called after RegisterDataLayer
// (or the highest layer below it that the program links).
void RegisterBattleLayer();
