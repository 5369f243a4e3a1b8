#!/usr/bin/env python3
"""Checks this program's single-precision numbers against the platform's BASIC.

Runs Debian's python3-pcbasic (an independent interpreter of the platform's BASIC, used as a
black box: apt-get install python3-pcbasic) on random cases and compares its answers with what
tools/numbers_check.cpp, built here from the program's own sources, makes of them:
  - the text (PRINT) of random four-byte numbers,
  - the bytes (MKS$) of the sum, difference, product and quotient of random pairs,
  - the bytes of the value (VAL) of random decimal texts.
Prints how many agree and the first cases that do not. Not part of the test command: the tests
hold the interpreter's answers as tables.

    tools/numbers_against_pcbasic.py [--count N] [--seed S]
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Reads "kind operands" lines from in.txt, writes the platform's answers to res.txt.
PROGRAM = r'''5 ON ERROR GOTO 900
10 OPEN "I",1,"in.txt": OPEN "O",2,"res.txt"
20 WHILE NOT EOF(1): LINE INPUT #1, L$: K$=LEFT$(L$,1): R$=""
30 IF K$="t" THEN H$=MID$(L$,3,8): GOSUB 700: PRINT #2, STR$(A!)
40 IF K$="a" THEN GOSUB 400
50 IF K$="v" THEN E$="": A!=VAL(MID$(L$,3)): GOSUB 800: PRINT #2, R$
60 WEND: CLOSE: SYSTEM
400 H$=MID$(L$,3,8): GOSUB 700: B!=A!: H$=MID$(L$,12,8): GOSUB 700: C!=A!
410 E$="": A!=B!+C!: GOSUB 800: E$="": A!=B!-C!: GOSUB 800
420 E$="": A!=B!*C!: GOSUB 800: E$="": A!=B!/C!: GOSUB 800
430 PRINT #2, R$: RETURN
700 S$="": FOR I=1 TO 4: S$=S$+CHR$(VAL("&H"+MID$(H$,2*I-1,2))): NEXT: A!=CVS(S$): RETURN
800 IF E$<>"" THEN R$=R$+E$+" ": RETURN
810 S$=MKS$(A!): FOR I=1 TO 4: R$=R$+RIGHT$("0"+HEX$(ASC(MID$(S$,I,1))),2): NEXT
820 R$=R$+" ": RETURN
900 E$="E"+MID$(STR$(ERR),2): RESUME NEXT
'''


def random_bytes(rng):
    mantissa = rng.getrandbits(24)
    return bytes([mantissa & 255, (mantissa >> 8) & 255, mantissa >> 16,
                  rng.randint(1, 255)]).hex().upper()


def random_text(rng):
    digits = ''.join(rng.choice('0123456789') for _ in range(rng.randint(1, 9)))
    point = rng.randint(0, len(digits))
    text = digits[:point] + '.' + digits[point:]
    if rng.random() < 0.3:
        text += 'E' + str(rng.randint(-40, 38))
    return ('-' if rng.random() < 0.3 else '') + text


def platform_answers(lines):
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, 'p.bas'), 'w', newline='\r\n') as f:
            f.write(PROGRAM)
        with open(os.path.join(work, 'in.txt'), 'w', newline='\r\n') as f:
            f.write('\n'.join(lines) + '\n')
        subprocess.run(['pcbasic', 'p.bas', '-n', '-q'], cwd=work, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        result = [name for name in os.listdir(work) if name.lower() == 'res.txt']
        if not result:
            sys.exit('pcbasic wrote no answers')
        with open(os.path.join(work, result[0]), 'rb') as f:
            answers = f.read().decode('latin-1').split('\r\n')[:len(lines)]
        # a text starts with its sign position; bytes are words of 8 hex digits
        return [a.strip() if a.startswith((' ', '-')) else ' '.join(map(zero, a.split()))
                for a in answers]


def zero(word):
    """An exponent byte of 0 is zero, whatever bytes the platform left before it."""
    return '00000000' if len(word) == 8 and word.endswith('00') else word


def our_answers(lines):
    with tempfile.TemporaryDirectory() as work:
        checker = os.path.join(work, 'numbers_check')
        subprocess.run(['g++', '-std=c++20', '-O2', '-I' + os.path.join(TOP, 'src'),
                        os.path.join(TOP, 'tools', 'numbers_check.cpp'),
                        os.path.join(TOP, 'src', 'console', 'text', 'number_text.cpp'),
                        os.path.join(TOP, 'src', 'console', 'text', 'single.cpp'),
                        '-o', checker], check=True)
        run = subprocess.run([checker], input='\n'.join(lines) + '\n', capture_output=True,
                             text=True, check=True)
        return [l.strip() for l in run.stdout.split('\n')[:len(lines)]]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--count', type=int, default=2000, help='cases of each kind')
    parser.add_argument('--seed', type=int, default=1)
    args = parser.parse_args()
    if shutil.which('pcbasic') is None:
        sys.exit('needs pcbasic: apt-get install python3-pcbasic')
    rng = random.Random(args.seed)
    cases = {'text': [f't {random_bytes(rng)}' for _ in range(args.count)],
             'arith': [f'a {random_bytes(rng)} {random_bytes(rng)}' for _ in range(args.count)],
             'value': [f'v {random_text(rng)}' for _ in range(args.count)]}
    for kind, lines in cases.items():
        theirs = platform_answers(lines)
        ours = our_answers([kind + line[1:] for line in lines])
        differ = [(l, t, o) for l, t, o in zip(lines, theirs, ours) if t != o]
        print(f'{kind}: {len(lines) - len(differ)} of {len(lines)} agree')
        for line, t, o in differ[:5]:
            print(f'  {line[2:]}: platform {t!r}, here {o!r}')


if __name__ == '__main__':
    main()
