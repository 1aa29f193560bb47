# Measures one sound piece (a mono WAV file, absolute path) and prints one
# name=value line per figure. Run headless:
#
#   praat --run phonetics.praat /abs/path/piece.wav
#
# The piece is what sounds: from the first to the last frame within 45 dB of
# its loudest frame (a voice bar is quiet). Times are in seconds from its start.
#
#   duration       length of the piece
#   voiced         fraction of the piece's pitch frames that are voiced
#   pitch          median pitch of the voiced frames (Hz; 0 when none)
#   intensity      the contour: loudness (dB) of five equal fifths of the piece
#   drift          loudest fifth minus quietest fifth (dB)
#   start          where the piece starts in the file
#   burst          the steepest rise of the high band (2-8 kHz) over 5 ms: a
#                  stop's release
#   rise           that rise (dB)
#   voicebar       fraction of voiced frames in the 60 ms before the burst
#   onset          first voiced frame at or after the burst that starts 20 ms
#                  of voicing (the piece's end when there is none)
#   vot            onset minus burst
#   aspiration     time after the burst, before the onset, that is loud
#                  (within 30 dB of the peak) but voiceless
#   vowel          voiced time from the onset to the end of the piece
#   centroid       centre of gravity of the spectrum of the piece's middle
#                  half (Hz): where a hiss sits

form Measure a sound piece
    sentence File
endform

sound = Read from file: file$
whole = Get total duration

# A fine intensity contour, 1 ms steps.
selectObject: sound
intensity = To Intensity: 400, 0.001, "yes"
peak = Get maximum: 0, 0, "Parabolic"
frames = Get number of frames
start = -1
stop = -1
for i from 1 to frames
    v = Get value in frame: i
    if v <> undefined
        if v > peak - 45
            t = Get time from frame number: i
            if start < 0
                start = t
            endif
            stop = t
        endif
    endif
endfor
if start < 0
    start = 0
    stop = whole
endif
duration = stop - start

# The contour in fifths, and how far it drifts.
loudest = -1000
quietest = 1000
contour$ = ""
for k from 1 to 5
    a = start + (k - 1) * duration / 5
    b = start + k * duration / 5
    m = Get mean: a, b, "energy"
    if m = undefined
        m = 0
    endif
    if m > loudest
        loudest = m
    endif
    if m < quietest
        quietest = m
    endif
    contour$ = contour$ + fixed$(m, 1)
    if k < 5
        contour$ = contour$ + ","
    endif
endfor
drift = loudest - quietest

# Voicing: the pitch tracker's voiced frames, 5 ms apart.
selectObject: sound
pitch = To Pitch (ac): 0.005, 75, 15, "no", 0.03, 0.45, 0.01, 0.35, 0.14, 600
pframes = Get number of frames
total = 0
voicedFrames = 0
for i from 1 to pframes
    t = Get time from frame number: i
    if t >= start and t <= stop
        total = total + 1
        f = Get value in frame: i, "Hertz"
        if f <> undefined
            voicedFrames = voicedFrames + 1
        endif
    endif
endfor
if total > 0
    voiced = voicedFrames / total
else
    voiced = 0
endif
median = Get quantile: start, stop, 0.5, "Hertz"
if median = undefined
    median = 0
endif

# The release: the steepest 5 ms rise of the high band. (Its first rise
# would be fooled by the encoder's pre-echo, which spreads a little of the
# burst back over the closure.)
selectObject: sound
high = Filter (pass Hann band): 2000, 8000, 100
highIntensity = To Intensity: 400, 0.001, "no"
hframes = Get number of frames
# The band is floored 40 dB under its loudest, so that a piece coming out
# of silence (a voice bar has little in this band) is not taken for a burst.
highPeak = Get maximum: 0, 0, "Parabolic"
floor = highPeak - 40
burst = start
rise = 0
for i from 1 to hframes - 5
    t = Get time from frame number: i
    if t >= start - 0.01 and t <= stop
        a = Get value in frame: i
        b = Get value in frame: i + 5
        if a <> undefined and b <> undefined
            a = max(a, floor)
            b = max(b, floor)
            if b - a > rise
                rise = b - a
                burst = Get time from frame number: i + 5
            endif
        endif
    endif
endfor

# Voicing around the release.
selectObject: pitch
before = 0
beforeVoiced = 0
onset = stop
found = 0
for i from 1 to pframes
    t = Get time from frame number: i
    f = Get value in frame: i, "Hertz"
    if t >= burst - 0.06 and t < burst
        before = before + 1
        if f <> undefined
            beforeVoiced = beforeVoiced + 1
        endif
    endif
    if found = 0 and t >= burst - 0.0025 and t <= stop and f <> undefined
        # Four more voiced frames make 20 ms of voicing.
        run = 1
        for j from i + 1 to min(i + 4, pframes)
            g = Get value in frame: j, "Hertz"
            if g <> undefined
                run = run + 1
            endif
        endfor
        if run = 5
            onset = t
            found = 1
        endif
    endif
endfor
if before > 0
    voicebar = beforeVoiced / before
else
    voicebar = 0
endif
vot = onset - burst
vowel = 0
for i from 1 to pframes
    t = Get time from frame number: i
    if t >= onset and t <= stop
        f = Get value in frame: i, "Hertz"
        if f <> undefined
            vowel = vowel + 0.005
        endif
    endif
endfor

# Breath after the release: loud frames before the voicing starts.
selectObject: intensity
aspiration = 0
for i from 1 to frames
    t = Get time from frame number: i
    if t > burst and t < onset
        v = Get value in frame: i
        if v <> undefined
            if v > peak - 30
                aspiration = aspiration + 0.001
            endif
        endif
    endif
endfor

# Where the hiss sits: the middle half's spectrum.
selectObject: sound
middle = Extract part: start + duration / 4, stop - duration / 4, "rectangular", 1, "no"
spectrum = To Spectrum: "yes"
centroid = Get centre of gravity: 2

writeInfoLine: "start=", fixed$(start, 4)
appendInfoLine: "duration=", fixed$(duration, 3)
appendInfoLine: "voiced=", fixed$(voiced, 3)
appendInfoLine: "pitch=", fixed$(median, 1)
appendInfoLine: "intensity=", contour$
appendInfoLine: "drift=", fixed$(drift, 1)
appendInfoLine: "burst=", fixed$(burst - start, 3)
appendInfoLine: "rise=", fixed$(rise, 1)
appendInfoLine: "voicebar=", fixed$(voicebar, 3)
appendInfoLine: "onset=", fixed$(onset - start, 3)
appendInfoLine: "vot=", fixed$(vot, 3)
appendInfoLine: "aspiration=", fixed$(aspiration, 3)
appendInfoLine: "vowel=", fixed$(vowel, 3)
appendInfoLine: "centroid=", fixed$(centroid, 0)
