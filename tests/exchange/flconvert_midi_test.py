#!/usr/bin/python3
# MIDI files written by another program (python3-mido) go through flconvert, into a song and out
# again, and come back with every note, time signature, tempo and key, as mido and midicsv read
# them; --describe shows every bar exactly full, and the rests as rests.
#     flconvert_midi_test.py FLCONVERT
# Exits 77 (a skip for CTest) when mido or midicsv is missing.
import json
import os
import shutil
import subprocess
import sys
import tempfile
from fractions import Fraction

try:
    import mido
except ImportError:
    print('python3-mido is not installed (scripts/install-deps installs it)')
    sys.exit(77)
if shutil.which('midicsv') is None:
    print('midicsv is not installed (scripts/install-deps installs it)')
    sys.exit(77)

FLCONVERT = sys.argv[1]


# --- Writing the files: each song is a list of tracks; a track is (name, program, channel, notes),
# a note (start, length, pitches) in quarters; the conductor events are (time in quarters, message).

def track_of(tpq, name, program, channel, notes, meta=()):
    track = mido.MidiTrack()
    if name is not None:
        track.append(mido.MetaMessage('track_name', name=name, time=0))
    events = [(Fraction(at), 0, message) for at, message in meta]
    if program is not None:
        events.append((Fraction(0), 1, mido.Message('program_change', program=program, channel=channel)))
    for start, length, pitches in notes:
        for p in pitches:
            # At one time note-offs come before note-ons, as sequencers write them.
            events.append((Fraction(start), 3, mido.Message('note_on', note=p, velocity=96, channel=channel)))
            events.append((Fraction(start) + Fraction(length), 2,
                           mido.Message('note_off', note=p, velocity=0, channel=channel)))
    now = 0
    for at, _, message in sorted(events, key=lambda e: (e[0], e[1])):
        tick = at * tpq
        assert tick.denominator == 1, (at, tpq)
        track.append(message.copy(time=int(tick) - now))
        now = int(tick)
    track.append(mido.MetaMessage('end_of_track', time=0))
    return track


def time_signature(n, d):
    return mido.MetaMessage('time_signature', numerator=n, denominator=d)


def tempo(microseconds):
    return mido.MetaMessage('set_tempo', tempo=microseconds)


def key(name):
    return mido.MetaMessage('key_signature', key=name)


T = Fraction(1, 3)  # an eighth of a triplet, in quarters
H = Fraction(21, 2)  # where bar 3's triplets start

# A band in format 1: the metre (3/4, 5/8, 2/2) and tempo (120, 75) change in the conductor track,
# and so does the key (F major, A minor). Bars start at 0, 3, 6, 8.5 and 12.5 quarters; the song
# ends at 16.5.
BAND_CONDUCTOR = [(0, time_signature(3, 4)), (0, tempo(500000)), (0, key('F')),
                  (6, time_signature(5, 8)), (6, tempo(800000)),
                  (8.5, time_signature(2, 2)), (8.5, key('Am'))]
BAND_GUITAR = [
    (0, 1, [48, 52, 55]), (1, 1, [53, 57, 60]), (2, 0.5, [64]),                # bar 0: an eighth rest at its end
    (3, 1.5, [43, 50, 55, 59]), (5, 1, [62]),                                   # bar 1: an eighth rest
    (6, 0.5, [60]), (6.5, 0.5, [62]), (7, 0.5, [64]), (7.5, 1, [67, 71]),      # bar 2 (5/8)
    (8.5, 2, [45, 52, 57, 60, 64]), (H, T, [69]), (H + T, T, [71]), (H + 2 * T, T, [72]),
    (11.5, 2, [57, 60, 64]),                                                    # a half tied over the bar line
    (14.5, 1, [52]),                                                            # then a quarter rest, a half rest
]
BAND_BASS = [(0, 3, [24]), (3, 3, [26]), (6, 2.5, [28]), (8.5, 4, [33]), (12.5, 2, [31]), (14.5, 2, [36])]
BAND_DRUMS = [(k / 2, 0.25, [36] if k % 2 == 0 else [38, 42]) for k in range(33)]


def band(tpq):
    song = mido.MidiFile(type=1, ticks_per_beat=tpq)
    song.tracks.append(track_of(tpq, 'Conductor', None, 0, [], BAND_CONDUCTOR))
    song.tracks.append(track_of(tpq, 'Chords', 26, 0, BAND_GUITAR))
    song.tracks.append(track_of(tpq, 'Bass', 34, 2, BAND_BASS))
    song.tracks.append(track_of(tpq, 'Kit', None, 9, BAND_DRUMS))
    return song


# Format 0: the whole band in one track, 6/8 at 90 beats a minute (666,667 microseconds a quarter,
# which comes back as exactly 90), three bars of 3 quarters.
def one_track(tpq):
    song = mido.MidiFile(type=0, ticks_per_beat=tpq)
    guitar = [(k * 1.5, 1, [59, 62, 67]) for k in range(6)]
    bass = [(k * 1.5, 1.5, [40 if k % 2 == 0 else 43]) for k in range(6)]
    drums = [(k * 0.5, 0.25, [42]) for k in range(18)]
    track = track_of(tpq, None, None, 0, [], [(0, time_signature(6, 8)), (0, tempo(666667)), (0, key('G'))])
    merged = []
    for channel, program, notes in ((0, 27, guitar), (1, 33, bass), (9, None, drums)):
        merged.append(track_of(tpq, None, program, channel, notes))
    song.tracks.append(mido.merge_tracks([track] + merged))
    return song


# The metre and tempo in the song's own track, changing mid-song: 4/4 at 100, then 7/8 at 140.
def changes_in_the_song_track(tpq):
    song = mido.MidiFile(type=1, ticks_per_beat=tpq)
    notes = [(k, 1, [64 + k % 3]) for k in range(4)] + [(4 + k / 2, 0.5, [60 + k]) for k in range(7)]
    song.tracks.append(track_of(tpq, 'Lead', 29, 0, notes,
                                [(0, time_signature(4, 4)), (0, tempo(600000)), (4, time_signature(7, 8)),
                                 (4, tempo(428571))]))
    return song


SONGS = {
    'band': (band, 96),
    'band-480': (band, 480),
    'one-track': (one_track, 384),
    'song-track-changes': (changes_in_the_song_track, 120),
}
# Rests each song track of the band shows: the guitar's eighth, eighth, quarter and half rests.
BAND_RESTS = {'Chords': 4, 'Bass': 0}


# --- Reading them back ---

def music(path):
    """Time signatures, tempos and keys with their times, and every note as (channel, pitch, start,
    end), times in quarters; a drum hit's end is left out, its length is no part of the music."""
    song = mido.MidiFile(path)
    changes, notes = [], []
    for track in song.tracks:
        now = 0
        sounding = {}
        for message in track:
            now += message.time
            at = Fraction(now, song.ticks_per_beat)
            if message.type == 'time_signature':
                changes.append((at, 'time', message.numerator, message.denominator))
            elif message.type == 'set_tempo':
                changes.append((at, 'tempo', message.tempo))
            elif message.type == 'key_signature':
                changes.append((at, 'key', message.key))
            elif message.type == 'note_on' and message.velocity > 0:
                sounding.setdefault((message.channel, message.note), []).append(at)
            elif message.type in ('note_on', 'note_off'):
                starts = sounding.get((message.channel, message.note))
                if starts:
                    notes.append((message.channel, message.note, starts.pop(0), None if message.channel == 9 else at))
        for (channel, note), starts in sounding.items():
            notes.extend((channel, note, start, 'never ended') for start in starts)
    return sorted(changes, key=str), sorted(notes, key=str)


def run(*args):
    done = subprocess.run([FLCONVERT, *args], capture_output=True, text=True)
    return done.returncode, done.stdout, done.stderr


failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print('FAILED:', what)


def differences(a, b):
    return 'only in the first: %s; only in the second: %s' % (sorted(set(a) - set(b), key=str)[:8],
                                                              sorted(set(b) - set(a), key=str)[:8])


def midicsv_notes(path):
    out = subprocess.run(['midicsv', path], capture_output=True, text=True, check=True).stdout
    count = 0
    for line in out.splitlines():
        fields = [f.strip() for f in line.split(',')]
        if len(fields) >= 6 and fields[2] == 'Note_on_c' and fields[5] != '0':
            count += 1
    return count


def main():
    folder = tempfile.mkdtemp(prefix='flconvert-midi-')
    try:
        for name, (make, tpq) in SONGS.items():
            source = os.path.join(folder, name + '.mid')
            make(tpq).save(source)
            song = os.path.join(folder, name + '.flm')
            back = os.path.join(folder, name + '-back.mid')
            direct = os.path.join(folder, name + '-direct.mid')
            for args in ((source, song), (song, back), (source, direct)):
                code, out, err = run(*args)
                check(code == 0 and err == '', '%s: flconvert %s -> %s: %d %s' % (name, *args, code, err.strip()))
            original = music(source)
            for result in (back, direct):
                if not os.path.exists(result):
                    continue
                again = music(result)
                # Every note with its channel, pitch, start and end.
                check(again[1] == original[1], '%s: the notes of %s: %s' % (name, os.path.basename(result),
                                                                           differences(original[1], again[1])))
                # Every time signature, tempo and key that the file has; the export may add the key
                # and metre a file leaves to their defaults, at its start only.
                added = [c for c in again[0] if c not in original[0]]
                check(all(c[0] == 0 and c[1] in ('time', 'key') for c in added) and
                      all(c in again[0] for c in original[0]),
                      '%s: the changes of %s: %s' % (name, os.path.basename(result), differences(original[0], again[0])))
                check(midicsv_notes(result) == len(original[1]),
                      '%s: midicsv reads %d notes in %s, not %d' % (name, midicsv_notes(result),
                                                                   os.path.basename(result), len(original[1])))
            code, out, err = run('--describe', source)
            check(code == 0, '%s: --describe: %s' % (name, err.strip()))
            if code != 0:
                continue
            described = json.loads(out)
            check(sum(t['notes'] for t in described['tracks']) == len(original[1]),
                  '%s: --describe counts %d notes, not %d' % (name, sum(t['notes'] for t in described['tracks']),
                                                             len(original[1])))
            for track in described['tracks']:
                for number, bar in enumerate(track['bars']):
                    check(bar['fill64'] == bar['length64'],
                          '%s: %s, bar %d holds %s of %s' % (name, track['name'], number, bar['fill64'],
                                                             bar['length64']))
                if name.startswith('band') and track['name'] in BAND_RESTS:
                    check(track['rests'] == BAND_RESTS[track['name']],
                          '%s: %s has %d rests, not %d' % (name, track['name'], track['rests'],
                                                           BAND_RESTS[track['name']]))
            if name.startswith('band'):
                tracks = {t['name']: t for t in described['tracks']}
                check(described['tempo'] == 120, '%s: tempo %s' % (name, described['tempo']))
                check([b['time'] for b in tracks['Chords']['bars']] == ['3/4', '3/4', '5/8', '2/2', '2/2'],
                      '%s: the metre %s' % (name, [b['time'] for b in tracks['Chords']['bars']]))
                check([b['key'] for b in tracks['Chords']['bars']] == [-1, -1, -1, 0, 0],
                      '%s: the keys %s' % (name, [b['key'] for b in tracks['Chords']['bars']]))
                check(tracks['Bass']['strings'] == 5, '%s: a bass down to C1 has %d strings' % (
                    name, tracks['Bass']['strings']))
                check(tracks['Kit']['percussion'], '%s: the kit is no percussion track' % name)
                check(tracks['Chords']['max_chord_span'] <= 3, '%s: a chord spans %d frets' % (
                    name, tracks['Chords']['max_chord_span']))
            if name == 'one-track':
                check(len(described['tracks']) == 3 and described['tempo'] == 90,
                      '%s: %d tracks at %s' % (name, len(described['tracks']), described['tempo']))
            print('%s: %d notes, %d changes' % (name, len(original[1]), len(original[0])))
    finally:
        shutil.rmtree(folder)
    if failures:
        print('%d checks failed' % len(failures))
        return 1
    print('every file came back whole')
    return 0


if __name__ == '__main__':
    sys.exit(main())
