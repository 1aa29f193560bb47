#include "wordquiz/ItemTables.h"

// The items' words: bag, bed, box, bus, can, car, cat, egg, cup, hat, jar,
// net, pan, pot, bat, fox, cow, sun, dog, tub.

const ItemTable kMiddleSoundTable{{
    {"", 0, 0},
    {"gbma", 4, 1},   // bag: a
    {"dbme", 4, 5},   // bed: e
    {"xbou", 3, 15},  // box: o
    {"sbou", 4, 21},  // bus: u
    {"cans", 2, 1},   // can: a
    {"camr", 2, 1},   // car: a
    {"catr", 2, 1},   // cat: a
    // egg: g. Option 2 shows b, not a second g, so that the only g on the
    // board is the one judged right.
    {"ebgu", 3, 7},
    {"cupw", 2, 21},  // cup: u
    {"hota", 4, 1},   // hat: a
    {"cjra", 4, 1},   // jar: a
    {"ntea", 3, 5},   // net: e
    {"capn", 2, 1},   // pan: a
    {"pota", 2, 15},  // pot: o
    {"tbwa", 4, 1},   // bat: a
    {"foxa", 2, 15},  // fox: o
    {"cowa", 2, 15},  // cow: o
    {"cuns", 2, 21},  // sun: u
    {"dzog", 3, 15},  // dog: o
    {"toub", 3, 21},  // tub: u
}};

const ItemTable kBeginningSoundTable{{
    {"", 0, 0},
    {"bgma", 1, 2},  // bag: b
    {"dbme", 2, 2},  // bed: b
    {"bxou", 1, 2},  // box: b
    {"sbou", 2, 2},  // bus: b
    {"cans", 1, 3},  // can: c
    {"camr", 1, 3},  // car: c
    {"catr", 1, 3},  // cat: c
    {"ggeu", 3, 5},  // egg: e
    {"wupc", 4, 3},  // cup: c
    {"aoth", 4, 8},  // hat: h
    // jar: j. The tag value is only ever compared with itself, so option 2 is right.
    {"cjra", 2, 18},
    {"etna", 3, 14},  // net: n
    {"cpan", 2, 16},  // pan: p
    {"topa", 3, 16},  // pot: p
    {"tawb", 4, 2},   // bat: b
    {"xofa", 3, 6},   // fox: f
    {"ocwa", 2, 3},   // cow: c
    {"cuns", 4, 19},  // sun: s
    {"ozdg", 3, 4},   // dog: d
    {"bout", 4, 20},  // tub: t
}};
