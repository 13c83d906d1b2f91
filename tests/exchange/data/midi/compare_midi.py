#!/usr/bin/python3
# Compares two MIDI files as python3-mido reads them: every time signature, tempo and key with its
# tick, and every note with its channel, pitch, start and (but on channel 10, where a drum hit's
# length is the player's choice) its end. Prints the differences and exits 1 when there are any.
#     /usr/bin/python3 compare_midi.py FIRST.mid SECOND.mid
import sys

import mido


def read(path):
    song = mido.MidiFile(path)
    changes = []
    notes = []
    for track in song.tracks:
        now = 0
        sounding = {}
        for message in track:
            now += message.time
            if message.type == 'time_signature':
                changes.append((now, 'time', message.numerator, message.denominator))
            elif message.type == 'set_tempo':
                changes.append((now, 'tempo', message.tempo))
            elif message.type == 'key_signature':
                changes.append((now, 'key', message.key))
            elif message.type == 'note_on' and message.velocity > 0:
                sounding.setdefault((message.channel, message.note), []).append(now)
            elif message.type in ('note_off', 'note_on'):
                starts = sounding.get((message.channel, message.note))
                if starts:
                    start = starts.pop(0)
                    end = None if message.channel == 9 else now
                    notes.append((message.channel, message.note, start, end))
        for (channel, note), starts in sounding.items():
            for start in starts:
                notes.append((channel, note, start, 'never ended'))
    return song.ticks_per_beat, sorted(changes, key=str), sorted(notes, key=str)


def main():
    first = read(sys.argv[1])
    second = read(sys.argv[2])
    ok = True
    for what, a, b in (('ticks per quarter', first[0], second[0]), ('changes', first[1], second[1]),
                       ('notes', first[2], second[2])):
        if a != b:
            ok = False
            print(f'{what} differ:')
            if isinstance(a, list):
                print('  only in the first:', sorted(set(a) - set(b), key=str))
                print('  only in the second:', sorted(set(b) - set(a), key=str))
            else:
                print(' ', a, b)
    print(f'{len(first[2])} notes, {len(first[1])} changes compared: ' + ('the same' if ok else 'different'))
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main())
