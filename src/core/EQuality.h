#pragma once

// Item, art and rating quality; the number is what the tables hold.
enum class EQuality : int {
  None = 0,
  White = 1,
  Green = 2,
  Blue = 3,
  Purple = 4,
  Orange = 5,
  Red = 6,
};
