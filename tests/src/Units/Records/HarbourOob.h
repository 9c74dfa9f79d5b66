#pragma once
// A small order of battle with one item of every kind the unit rules tell
// apart: 1 an Aldermark brigade of a captain (1.1), musketeers (1.2, 3
// victory points), Corvenne horse (1.3, 4 points) and guns (1.4, 6 points);
// 2 a supply park (10 points); 3 a ship (7 points).

inline const char* const kHarbourOrderOfBattle =
    "3\n"
    "Aldermark B Harbour Guard\n"
    "\tBegin\n"
    "\tL 1 3 1 10 Captain Wend\n"
    "\tU 300 4 N 1 0 1 0 0 8 3 1 Harbour Musketeers\n"
    "\tCorvenne U 100 3 H 3 0 9 1 0 16 4 0 Harbour Horse\n"
    "\tU 4 4 A 11 0 13 0 0 6 6 0 Harbour Guns\n"
    "\tEnd\n"
    "Aldermark S 20 0 8 10 Harbour Stores\n"
    "Aldermark G 2 3 4 10 6 7 8 9 Sea Hawk\n";
