# Lengthens a sound by overlap-add, keeping its pitch and timbre:
#
#   praat --run lengthen.praat /abs/in.wav /abs/out.wav FACTOR
form Lengthen a sound
    sentence In
    sentence Out
    positive Factor
endform
# Overlap-add draws the periods of unvoiced stretches at random: a fixed
# seed gives the same samples on every run.
random_initializeWithSeedUnsafelyButPredictably (5489)
sound = Read from file: in$
long = Lengthen (overlap-add): 75, 600, factor
Save as WAV file: out$
