#!/usr/bin/env bash
# Renders every page, settings section, sheet and a set of demo states in the four themes with
# two builds of the program and compares the pictures byte for byte. For changes that must not
# move a pixel (a literal replaced by a token, a refactor of a control).
#
# Usage: tests/ui/compare_pictures.sh BEFORE_BINARY AFTER_BINARY OUT_DIR [JOBS]
# Both binaries draw each case back to back, each on a fresh sample planner, so the clock moves as
# little as possible between them; a case that differs is drawn up to three times more before it
# counts, since a running timer, a blinking cursor or a turning minute differ between two runs of
# one build too. Exits non-zero when any picture differs or is missing.
set -u
before=$1 after=$2 out=$3 jobs=${4:-3}
mkdir -p "$out"

cases=()
for screen in today notes tasks grades settings about trash week; do
  cases+=("screen=$screen")
done
for section in account appearance data grades import reminders semester; do
  cases+=("screen=settings section=$section")
done
for sheet in task class grade term tidy pings paste paste-first handout handout-first capture \
    edit-class study-note post-class task-detail task-planning task-detail-plain edit-task \
    account-demo class-detail quick-reminder quick-assignment study study-zen study-run; do
  cases+=("sheet=$sheet")
done
cases+=(
  "screen=today state=menu,undo,open,quotes"
  "screen=today state=checkin-answered"
  "screen=week state=week-live,week-unscheduled"
  "screen=week state=week-soon"
  "screen=week state=week-outside"
  "screen=notes state=notes-sample"
  "screen=notes state=notes-sample,inbox"
  "screen=notes state=notes-sample,notebook"
  "screen=notes state=notes-sample,notes-search"
  "screen=notes state=notes-no-match"
  "screen=notes state=notes-sample,notes-widgets"
  "screen=notes state=notes-sample,notes-covers"
  "screen=notes state=notes-archived"
  "screen=notes note=sample"
  "screen=notes note=sample-read"
  "screen=notes state=note-long"
  "screen=notes state=note-error"
  "sheet=handout-first state=handout-long"
  "screen=grades state=many-grades"
  "screen=grades state=past-terms"
  "screen=grades state=over-budget"
  "sheet=grade state=scale-problems"
  "screen=trash state=deleted"
  "screen=settings section=data state=restore"
  "screen=settings section=data state=restore-failed"
  "screen=settings section=data state=restored"
  "screen=settings section=reminders state=quiet-hours"
  "screen=settings section=reminders state=quiet-error"
  "screen=settings section=account state=photo"
  "sheet=account-demo screen=settings section=account state=sign-in-refused"
  "sheet=account-demo screen=settings section=account state=choosing-planner"
  "sheet=account-demo screen=settings section=account state=device-only"
  "screen=about state=update-available"
  "screen=about state=update-downloading"
  "screen=about state=update-failed"
  "screen=about state=update-current"
  "sheet=study state=focus-paused"
  "sheet=study-run state=focus-break"
  "sheet=study-run state=focus-finished"
  "sheet=class state=meetings-20,class-refused"
  "sheet=class state=fully-online"
  "sheet=class-detail state=online"
  "sheet=class-detail state=unscheduled"
)

draw() {  # draw BINARY CASE THEME FILE
  local binary=$1 spec=$2 theme=$3 file=$4 dir
  dir=$(mktemp -d)
  local -a env=(QT_QPA_PLATFORM=offscreen QUILLMARK_REDUCE_MOTION=1 QUILLMARK_DB="$dir/p.sqlite"
                QUILLMARK_SNAPSHOT="$file" HOME="$dir" XDG_CONFIG_HOME="$dir/config"
                XDG_DATA_HOME="$dir/data" XDG_CACHE_HOME="$dir/cache")
  [ "$theme" != light ] && env+=(QUILLMARK_THEME="$theme")
  local word
  for word in $spec; do
    case $word in
      screen=*) env+=(QUILLMARK_SCREEN="${word#screen=}") ;;
      sheet=*) env+=(QUILLMARK_SHEET="${word#sheet=}") ;;
      section=*) env+=(QUILLMARK_SECTION="${word#section=}") ;;
      state=*) env+=(QUILLMARK_STATE="${word#state=}") ;;
      note=*) env+=(QUILLMARK_NOTE="${word#note=}") ;;
    esac
  done
  env "${env[@]}" "$binary" --sample >"$dir/log" 2>&1 || echo "exit $? for $spec $theme" >&2
  rm -rf "$dir"
}

one() {  # one INDEX
  local i=$1 spec=${cases[$1]} theme
  for theme in light dark ocean dark-ocean; do
    local name="$out/$i-$theme"
    local try
    for try in 1 2 3 4; do
      draw "$before" "$spec" "$theme" "$name-before.bmp"
      draw "$after" "$spec" "$theme" "$name-after.bmp"
      cmp -s "$name-before.bmp" "$name-after.bmp" && break
    done
    if [ ! -s "$name-before.bmp" ]; then
      echo "NO PICTURE $i [$spec] $theme"
    elif cmp -s "$name-before.bmp" "$name-after.bmp"; then
      echo "same $i [$spec] $theme"
      rm -f "$name-after.bmp"
    else
      echo "DIFFERENT $i [$spec] $theme"
    fi
  done
}

export -f draw one
export before after out
export CASES="$(printf '%s\n' "${cases[@]}")"
seq 0 $((${#cases[@]} - 1)) | xargs -P "$jobs" -I{} bash -c \
  'mapfile -t cases <<<"$CASES"; one {}' | sort -t' ' -k2 -n | tee "$out/result.txt"
echo "$(grep -c '^same' "$out/result.txt") same, $(grep -c '^DIFFERENT' "$out/result.txt") different," \
  "$(grep -c '^NO PICTURE' "$out/result.txt") without a picture"
! grep -q '^DIFFERENT\|^NO PICTURE' "$out/result.txt"
