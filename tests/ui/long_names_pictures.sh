#!/usr/bin/env bash
# Pictures of long names in their boxes: a planner with a class name of 115 letters, an exam whose
# title is 300 letters long, a note of that title to link, and a note whose two-column section
# holds a five-column table beside two one-word bullets. Draws the task sheet, the note editor,
# the rendered note and the Week page with that class about to start at 960, 1280 and 1600 px in
# the four themes. The Week page is drawn at 10:30 today (through libfaketime where it is
# installed), so that the notice shows at whatever hour the script runs.
#
# Usage: tests/ui/long_names_pictures.sh BINARY OUT_DIR
set -eu
binary=$1 out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")/../.." && pwd)
db="$out/planner.sqlite"
rm -f "$db" "$db"-*

# The program makes the planner's tables; the names go in after.
QUILLMARK_DB="$db" QUILLMARK_SNAPSHOT="$out/first.bmp" QT_QPA_PLATFORM=offscreen \
  QUILLMARK_NO_NOTICES=1 QUILLMARK_MEMORY_SECRETS=1 "$binary" >/dev/null 2>&1
rm -f "$out/first.bmp"

class='Advanced Topics in Comparative Molecular Biology, Biochemistry and Cell Physiology for Second Year Science Majors I'
title='Columns with wide content: a reading report on the chapters about membrane transport, osmosis and diffusion, with a table of five measured values for each of the three experiments, two diagrams redrawn by hand, and a short summary of what the class discussed on Thursday about the lab rules, in full.'
body=$':::columns\n| Alpha | Beta | Gamma | Delta | Epsilon |\n| --- | --- | --- | --- | --- |\n| 0.12 | 0.34 | 0.56 | 0.78 | 0.91 |\n| 1.2 | 3.4 | 5.6 | 7.8 | 9.1 |\n:::col\n- Mitosis\n- Meiosis\n:::'
now=$(($(date +%s) * 1000))
tomorrow=$(date -d tomorrow +%F)
today=$(date +%F)
sqlite3 "$db" <<SQL
INSERT INTO classes (id, name, short, color, days, start_min, end_min, updated_at)
  VALUES ('c-long', '$class', '', 'teal', '[1,3]', 540, 600, $now);
INSERT INTO tasks (id, class_id, title, due, due_time, kind, updated_at)
  VALUES ('t-long', 'c-long', '$title', '$tomorrow', '23:59', 'exam', $now);
INSERT INTO notes (id, class_id, task_id, date, title, body, updated_at)
  VALUES ('n-linked', 'c-long', 't-long', '$today', 'Lab notes', 'Measured twice.', $now);
INSERT INTO notes (id, class_id, task_id, date, title, body, updated_at)
  VALUES ('n-title', 'c-long', NULL, '$today', '$title', 'A long title.', $now + 1);
INSERT INTO notes (id, class_id, task_id, date, title, body, updated_at)
  VALUES ('n-cols', 'c-long', NULL, '$today', 'Columns with wide content beside two short bullets',
          '$body', $now + 2);
SQL

# The notice shows only for a class starting within the hour, which after about 22:50 none can.
faketime_lib=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
morning=()
if [ -e "$faketime_lib" ]; then
  # A sanitized program would refuse a library loaded before its runtime.
  morning=(LD_PRELOAD="$faketime_lib" FAKETIME="@$today 10:30:00" FAKETIME_DONT_FAKE_MONOTONIC=1
           ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
fi

for width in 960 1280 1600; do
  for theme in default dark ocean dark-ocean; do
    for view in "sheet=task-detail" "note=edit" "note=read" "state=week-soon"; do
      name="${view#*=}-$width-$theme"
      extra=()
      [ "$view" = state=week-soon ] && extra=("${morning[@]}")
      env QUILLMARK_DB="$db" QUILLMARK_SNAPSHOT="$out/$name.bmp" QT_QPA_PLATFORM=offscreen \
        QUILLMARK_NO_NOTICES=1 QUILLMARK_MEMORY_SECRETS=1 QUILLMARK_SIZE="${width}x900" \
        $([ "$theme" = default ] || echo "QUILLMARK_THEME=$theme") \
        $(case $view in sheet=*) echo "QUILLMARK_SHEET=${view#sheet=}";;
                        note=*) echo "QUILLMARK_SCREEN=notes QUILLMARK_NOTE=${view#note=}";;
                        state=*) echo "QUILLMARK_SCREEN=week QUILLMARK_STATE=${view#state=}";; esac) \
        ${extra[@]+"${extra[@]}"} "$binary" >/dev/null 2>&1
      "$here/scripts/bmp-to-png" "$out/$name.bmp" "$out/$name.png" && rm -f "$out/$name.bmp"
    done
  done
done
