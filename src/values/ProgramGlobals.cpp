/*
 * Defines program-wide calculation switches; ReadEN13384A3 loads one from the settings, 0 when
 * unset.
 */
#include "values/ProgramGlobals.h"

#include "settings/COrvalinApp.h"

int g_BerechnungAktuell = 0;
int Grenzen = GRENZEN_STANDARD;
int EN13384A3 = 0;
int g_UnterdrueckeGeaendert = 0;
int g_QuelmarModus = 0;

void ReadEN13384A3() { EN13384A3 = theApp.GetProfileInt("Global", "EN13384A3", 0); }
