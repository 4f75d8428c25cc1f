#pragma once
// Kinds of reminder the player can subscribe to through the platform (`SDKBass::Dingyue`
// takes the number). The sign-in reminder is 1; the version reminder takes the next value.
enum class DingyueEnum { Qiandao = 1, Version = 2 };
