"""The words of the game, decided once here: which word each picture shows,
and where its artwork comes from (a Noto emoji name, or one of our own
drawings in handdrawn.py)."""

LETTERS = "abcdefghijklmnopqrstuvwxyz"

# Level 1: the picture beside each letter, under the file names the board
# loads. (letter, file, word, artwork)
LEVEL1 = [
    ("a", "Apple_picture.png", "apple", "red-apple"),
    ("b", "Bird_picture.png", "bird", "bird"),
    ("c", "Cat_picture.png", "cat", "cat"),
    ("d", "Dog_picture.png", "dog", "dog"),
    ("e", "Eagspicture.png", "eagle", "hand:eagle"),
    ("f", "Fish_picture.png", "fish", "tropical-fish"),
    ("g", "Giraf_picture.png", "giraffe", "giraffe"),
    ("h", "HCap_picture.png", "hat", "top-hat"),
    ("i", "IceCream_picture.png", "ice cream", "soft-ice-cream"),
    ("j", "Jug_picture.png", "jug", "hand:jug"),
    ("k", "Key_picture.png", "key", "key"),
    ("l", "LFlow_picture.png", "lily", "hand:lily"),
    ("m", "Monkey_picture.png", "monkey", "monkey"),
    ("n", "Net_picture.png", "net", "net-with-handle"),
    ("o", "Oual_picture.png", "owl", "owl"),
    ("p", "Pen_picture.png", "pen", "pen"),
    ("q", "Queen_picture.png", "queen", "hand:queen"),
    ("r", "Ring_picture.png", "ring", "ring"),
    ("s", "Sun_picture.png", "sun", "sun"),
    ("t", "T_picture.png", "turtle", "turtle"),
    ("u", "Umbrella_picture.png", "umbrella", "umbrella"),
    ("v", "V_picture.png", "violin", "violin"),
    ("w", "WatterFish_picture.png", "whale", "spouting-whale"),
    ("x", "X_picture.png", "xylophone", "hand:xylophone"),
    ("y", "Y_picture.png", "yo-yo", "yo-yo"),
    ("z", "Zibra_picture.png", "zebra", "zebra"),
]

# Levels 2 and 3: one picture per letter ("alphabet1_%d.png"), its sound
# ("a_1.mp3" ...) and its name ("Name1_%d.png"). Other words than level 1's,
# so the child meets more of them. (word, artwork), in letter order.
LEVEL2 = [
    ("ant", "ant"),
    ("bus", "bus"),
    ("cake", "birthday-cake"),
    ("duck", "duck"),
    ("egg", "egg"),
    ("frog", "frog"),
    ("goat", "goat"),
    ("horse", "horse"),
    ("igloo", "hand:igloo"),
    ("jellyfish", "jellyfish"),
    ("kite", "kite"),
    ("lemon", "lemon"),
    ("mouse", "mouse"),
    ("nest", "nest-with-eggs"),
    ("octopus", "octopus"),
    ("pig", "pig"),
    ("queen", "hand:queen"),
    ("rabbit", "rabbit"),
    ("snail", "snail"),
    ("tomato", "tomato"),
    ("umbrella", "umbrella"),
    ("vase", "hand:vase"),
    ("watermelon", "watermelon"),
    ("xylophone", "hand:xylophone"),
    ("yarn", "hand:yarn"),
    ("zebra", "zebra"),
]

# Levels 4 and 5: the 20 items ("Middle1_%d.png"). Each word begins with the
# letter the beginning-sound table marks right and has the middle-sound
# table's letter in the middle. (word, artwork), items 1 to 20.
ITEMS = [
    ("bag", "handbag"),
    ("bed", "bed"),
    ("box", "package"),
    ("bus", "bus"),
    ("can", "canned-food"),
    ("car", "automobile"),
    ("cat", "cat"),
    ("egg", "egg"),
    ("cup", "hot-beverage"),
    ("hat", "top-hat"),
    ("jar", "jar"),
    ("net", "net-with-handle"),
    ("pan", "hand:pan"),
    ("pot", "pot-of-food"),
    ("bat", "bat"),
    ("fox", "fox"),
    ("cow", "cow"),
    ("sun", "sun"),
    ("dog", "dog"),
    ("tub", "hand:tub"),
]
# The right letters of the two item tables, checked against the words.
ITEM_MIDDLE = "aeouaaaguaaeaoaoouou"
ITEM_FIRST = "bbbbcccechjnppbfcsdt"

# Pictures whose edge fades into the white plates (under 60 % of it stands
# out; see the contrast test): drawn with a dark outline.
OUTLINED = {"rabbit", "mouse", "hot-beverage", "hand:igloo", "pig", "jar", "dog", "cow", "bus", "birthday-cake"}


def check():
    """Fails when a word does not fit its letter or its item tables."""
    errors = []
    if len(LEVEL1) != 26 or len(LEVEL2) != 26 or len(ITEMS) != 20:
        errors.append("wrong number of words")
    for i, (letter, _, word, _) in enumerate(LEVEL1):
        if letter != LETTERS[i] or not word.startswith(letter):
            errors.append("level 1: %s does not begin with %s" % (word, LETTERS[i]))
    for i, (word, _) in enumerate(LEVEL2):
        if not word.startswith(LETTERS[i]):
            errors.append("level 2: %s does not begin with %s" % (word, LETTERS[i]))
    if len(ITEM_MIDDLE) != 20 or len(ITEM_FIRST) != 20:
        errors.append("item tables must have 20 letters")
    for i, (word, _) in enumerate(ITEMS):
        if len(word) != 3 or word[0] != ITEM_FIRST[i] or word[1] != ITEM_MIDDLE[i]:
            errors.append("item %d: %s does not fit %s-%s" % (i + 1, word, ITEM_FIRST[i], ITEM_MIDDLE[i]))
    return errors
