#!/bin/sh
# Every way of calling the player that it cannot carry out ends in one clear line and a
# non-zero exit, never in an abort or a false success.
#   refuses.sh PLAYER WORK_DIR
player=$1
work=$2
rm -rf "$work" && mkdir -p "$work/folder" || exit 1
printf 'advance 10\n' > "$work/ok.txt"
failed=0

# expect CODE TEXT ARGS...: the player exits with CODE and says TEXT on stderr.
expect() {
  code=$1 text=$2
  shift 2
  out=$("$player" "$@" 2>&1 >/dev/null)
  got=$?
  if [ "$got" -ne "$code" ] || ! printf '%s' "$out" | grep -qF -- "$text"; then
    echo "FAIL: player $*: exit $got (want $code), said: $out (want: $text)"
    failed=1
  fi
}

# a script of one step that cannot be done
step() {
  printf 'advance 10\n%s\n' "$2" > "$work/step.txt"
  expect 1 "$1" --script "$work/step.txt"
}

expect 2 "a seed is a whole number" --script "$work/ok.txt" --seed abc
expect 2 "a seed is a whole number" --script "$work/ok.txt" --seed 99999999999999999999999
expect 2 "a seed is a whole number" --script "$work/ok.txt" --seed -5
expect 2 "W,H, each a whole number" --script "$work/ok.txt" --window 100000,100000
expect 2 "W,H, each a whole number" --script "$work/ok.txt" --window 750
expect 2 "four insets" --script "$work/ok.txt" --safe-area 0,1e99,0,0
expect 2 "no resource folder" --script "$work/ok.txt" --resources "$work/none"
expect 2 "no resource folder of the game" --script "$work/ok.txt" --resources "$work/folder"
expect 2 "is not a file" --script "$work/folder"
expect 2 "is not a file" --script "$work/none.txt"
expect 2 "unknown option" --script "$work/ok.txt" --sed 1
expect 2 "wants a value" --script
step "cannot write the screenshot" "shot /dev/full"
step "cannot write the screenshot" "shot $work/folder"
step "cannot write the screenshot" "shot $work/none/shot.png"
step "is no time" "advance -5"
step "is no time" "advance 99999999999"
step "is no coordinate" "tapat 1e40 3"
step "unknown step" "advance"
exit $failed
