#!/usr/bin/python3
# Writes the MIDI files the import tests read, with python3-mido, so that they come from a writer
# other than the program's own. Run it from this folder: /usr/bin/python3 make_midi_fixtures.py
#
# band.mid (format 1, 480 ticks a quarter):
#   track 0, conductor: 6/8 at bar 0, 4/4 at bar 1, 3/4 at bar 2; tempo 100, then 90 at bar 2;
#            D major, then B minor at bar 3
#   track 1, "Guitar" (program 25): chords of three notes, rests, eighth triplets, a held last note
#   track 2, "Bass" (program 33, Fingered Bass): down to E1
#   track 3, "Drums" on channel 10: kick, snare and hi-hat, each hit 60 ticks long
# Bars: 6/8 (1440 ticks), 4/4 (1920), 3/4 (1440), 3/4 (1440); the song ends at 6240.
import mido

TPQ = 480
BAR_STARTS = [0, 1440, 3360, 4800]
END = 6240


def track_of(name, events, program=None, channel=0):
    """events: (absolute tick, kind, note, velocity) with kind 'on' or 'off'."""
    track = mido.MidiTrack()
    track.append(mido.MetaMessage('track_name', name=name, time=0))
    if program is not None:
        track.append(mido.Message('program_change', program=program, channel=channel, time=0))
    now = 0
    # Note-offs before note-ons at one tick, as players write them.
    for at, kind, note, velocity in sorted(events, key=lambda e: (e[0], e[1] != 'off')):
        if kind == 'on':
            message = mido.Message('note_on', note=note, velocity=velocity, channel=channel, time=at - now)
        else:
            message = mido.Message('note_off', note=note, velocity=0, channel=channel, time=at - now)
        track.append(message)
        now = at
    track.append(mido.MetaMessage('end_of_track', time=max(0, END - now)))
    return track


def notes(chords, velocity=96):
    """chords: (start tick, length, [pitches]) -> events."""
    events = []
    for start, length, pitches in chords:
        for p in pitches:
            events.append((start, 'on', p, velocity))
            events.append((start + length, 'off', p, 0))
    return events


def conductor():
    track = mido.MidiTrack()
    track.append(mido.MetaMessage('track_name', name='Conductor', time=0))
    track.append(mido.MetaMessage('time_signature', numerator=6, denominator=8, time=0))
    track.append(mido.MetaMessage('set_tempo', tempo=600000, time=0))
    track.append(mido.MetaMessage('key_signature', key='D', time=0))
    track.append(mido.MetaMessage('time_signature', numerator=4, denominator=4, time=1440))
    track.append(mido.MetaMessage('time_signature', numerator=3, denominator=4, time=1920))
    track.append(mido.MetaMessage('set_tempo', tempo=666667, time=0))
    track.append(mido.MetaMessage('key_signature', key='Bm', time=1440))
    track.append(mido.MetaMessage('end_of_track', time=END - 4800))
    return track


guitar = notes([
    (0, 720, [52, 55, 59]),      # bar 0: a dotted-quarter chord, an eighth rest, two eighths
    (960, 240, [64]),
    (1200, 240, [67]),
    (1440, 960, [50, 57, 62]),   # bar 1: a half-note chord, a quarter rest, eighth triplets
    (2880, 160, [62]),
    (3040, 160, [64]),
    (3200, 160, [66]),
    (3360, 480, [45, 52, 57]),   # bar 2: two quarter chords, a quarter rest
    (3840, 480, [47, 54, 59]),
    (4800, 1440, [71]),          # bar 3: a dotted half, held to its note-off
])
bass = notes([
    (0, 720, [28]), (720, 720, [35]),
    (1440, 960, [38]), (2400, 960, [33]),
    (3360, 480, [33]), (3840, 480, [35]),
    (4800, 1440, [35]),
], velocity=100)
hits = []
for bar, start in enumerate(BAR_STARTS):
    beat = 720 if bar == 0 else 480
    beats = 2 if bar == 0 else (4 if bar == 1 else 3)
    for k in range(beats):
        at = start + k * beat
        hits.append((at, 60, [36, 42] if k == 0 else [38]))
drums = notes(hits, velocity=110)

song = mido.MidiFile(type=1, ticks_per_beat=TPQ)
song.tracks.append(conductor())
song.tracks.append(track_of('Guitar', guitar, program=25))
song.tracks.append(track_of('Bass', bass, program=33, channel=1))
song.tracks.append(track_of('Drums', drums, channel=9))
song.save('band.mid')
