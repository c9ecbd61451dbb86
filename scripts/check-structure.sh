#!/bin/sh
# Structure rules that the build can check:
#  - the model includes no widget header (windows live with the programs and
#    the dialogs library);
#  - no program holds a test stand-in;
#  - in each program, each of the system's class names (TForm1, TEnregPage...)
#    is defined in one namespace of ours, never twice and never outside them.
#   scripts/check-structure.sh <source folder> <program folder> <QtWidgets header folder>
set -u
src=$1
bin=$2
widgets=$3
status=0

for header in $(grep -ho '#include <[A-Za-z_/]*>' "$src"/src/model/*.h "$src"/src/model/*.cpp | sed 's/#include <\(.*\)>/\1/' | sort -u); do
  name=${header#QtWidgets/}
  if [ -e "$widgets/$name" ]; then
    echo "src/model includes the widget header <$header>:"
    grep -ln "#include <$header>" "$src"/src/model/*
    status=1
  fi
done

programs="tovique preview"
if [ -f "$src/src/editor/main.cpp" ]; then programs="$programs Ostrivane"; fi
for program in $programs; do
  if [ ! -x "$bin/$program" ]; then
    echo "$bin/$program is not built"
    status=1
    continue
  fi
  symbols=$(nm -C --defined-only "$bin/$program")
  if echo "$symbols" | grep -q 'ostrivane::testing::\|ScriptedUi\|RecordingLauncher'; then
    echo "$program holds test stand-ins:"
    echo "$symbols" | grep 'ostrivane::testing::\|ScriptedUi\|RecordingLauncher' | head -5
    status=1
  fi
  # "ostrivane::browser::TForm2::" -> "TForm2 ostrivane::browser"; a class of
  # the global namespace shows as "TForm2 -".
  clashes=$(echo "$symbols" | sed 's/^[0-9a-f]* [A-Za-z] //' |
    grep -oE '(^|[ (<,*&])(ostrivane(::[a-z]+)+::)?T[A-Z][A-Za-z0-9_]*::' |
    sed -E 's/^[ (<,*&]//; s/::$//; s/^(.*)::(T[A-Z][A-Za-z0-9_]*)$/\2 \1/; s/^(T[A-Z][A-Za-z0-9_]*)$/\1 -/' |
    sort -u | awk '{ n[$1]++; ns[$1] = ns[$1] " " $2 } END { for (c in n) if (n[c] > 1 || ns[c] ~ / -/) print c ":" ns[c] }')
  if [ -n "$clashes" ]; then
    echo "$program defines a class name in more than one namespace, or outside ours:"
    echo "$clashes"
    status=1
  else
    echo "$program: each class name once, in its namespace"
  fi
done
exit $status
