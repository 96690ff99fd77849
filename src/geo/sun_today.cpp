// Kept apart from sun.cpp: the only geo object that calls the machine.
#include "geo/sun.h"
#include "pc/machine.h"

void UpdateSunForToday() {
  const pc::Date date = pc::LocalDate();
  UpdateSunForDate(date.month, date.day);
}
