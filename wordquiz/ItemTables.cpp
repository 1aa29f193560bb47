#include "wordquiz/ItemTables.h"

// The items' words: bag, bed, box, bus, can, car, cat, egg, cup, hat, jar,
// net, pan, pot, bat, fox, cow, sun, dog, tub.

const ItemTable kMiddleSoundTable{{
    {{0, 0, 0, 0, 0}, 0, 0},
    {{0, 7, 2, 13, 1}, 4, 1},     // bag: a
    {{0, 4, 2, 13, 5}, 4, 5},     // bed: e
    {{0, 24, 2, 15, 21}, 3, 15},  // box: o
    {{0, 19, 2, 15, 21}, 4, 21},  // bus: u
    {{0, 3, 1, 14, 19}, 2, 1},    // can: a
    {{0, 3, 1, 13, 18}, 2, 1},    // car: a
    {{0, 3, 1, 20, 18}, 2, 1},    // cat: a
    // egg: g. Option 2 shows b, not a second g, so that the only g on the
    // board is the one judged right.
    {{0, 5, 2, 7, 21}, 3, 7},
    {{0, 3, 21, 16, 23}, 2, 21},  // cup: u
    {{0, 8, 15, 20, 1}, 4, 1},    // hat: a
    {{0, 3, 10, 18, 1}, 4, 1},    // jar: a
    {{0, 14, 20, 5, 1}, 3, 5},    // net: e
    {{0, 3, 1, 16, 14}, 2, 1},    // pan: a
    {{0, 16, 15, 20, 1}, 2, 15},  // pot: o
    {{0, 20, 2, 23, 1}, 4, 1},    // bat: a
    {{0, 6, 15, 24, 1}, 2, 15},   // fox: o
    {{0, 3, 15, 23, 1}, 2, 15},   // cow: o
    {{0, 3, 21, 14, 19}, 2, 21},  // sun: u
    {{0, 4, 26, 15, 7}, 3, 15},   // dog: o
    {{0, 20, 15, 21, 2}, 3, 21},  // tub: u
}};

const ItemTable kBeginningSoundTable{{
    {{0, 0, 0, 0, 0}, 0, 0},
    {{0, 2, 7, 13, 1}, 1, 2},    // bag: b
    {{0, 4, 2, 13, 5}, 2, 2},    // bed: b
    {{0, 2, 24, 15, 21}, 1, 2},  // box: b
    {{0, 19, 2, 15, 21}, 2, 2},  // bus: b
    {{0, 3, 1, 14, 19}, 1, 3},   // can: c
    {{0, 3, 1, 13, 18}, 1, 3},   // car: c
    {{0, 3, 1, 20, 18}, 1, 3},   // cat: c
    {{0, 7, 7, 5, 21}, 3, 5},    // egg: e
    {{0, 23, 21, 16, 3}, 4, 3},  // cup: c
    {{0, 1, 15, 20, 8}, 4, 8},   // hat: h
    // jar: j. The tag value is only ever compared with itself, so option 2 is right.
    {{0, 3, 10, 18, 1}, 2, 18},
    {{0, 5, 20, 14, 1}, 3, 14},   // net: n
    {{0, 3, 16, 1, 14}, 2, 16},   // pan: p
    {{0, 20, 15, 16, 1}, 3, 16},  // pot: p
    {{0, 20, 1, 23, 2}, 4, 2},    // bat: b
    {{0, 24, 15, 6, 1}, 3, 6},    // fox: f
    {{0, 15, 3, 23, 1}, 2, 3},    // cow: c
    {{0, 3, 21, 14, 19}, 4, 19},  // sun: s
    {{0, 15, 26, 4, 7}, 3, 4},    // dog: d
    {{0, 2, 15, 21, 20}, 4, 20},  // tub: t
}};
