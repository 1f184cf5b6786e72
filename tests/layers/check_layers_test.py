#!/usr/bin/env python3
"""scripts/check-layers on small planted trees: a sound tree passes, and each kind of wrong
include (up a layer, between the app's folders, between feature folders both ways or round a
circle, Qt in a Qt-free folder, a loose app file, a folder of no layer) fails with its line named. Usage: check_layers_test.py path/to/check-layers."""

import pathlib
import subprocess
import sys
import tempfile

SOUND = {
    "domain/core/model.hpp": "#include <string>\n",
    "storage/database.hpp": '#include "domain/core/model.hpp"\n',
    "sync/engine.hpp": '#include "net/http_client.hpp"\n',
    "net/http_client.hpp": '#include "domain/core/model.hpp"\n',
    "app/state/app_state.hpp": '#include "app/features/tasks/tasks_state.hpp"\n',
    "app/features/tasks/tasks_state.hpp": '#include "app/core/clock.hpp"\n',
    "app/life/startup.cpp": '#include "app/demo/demo_harness.hpp"\n#include <QGuiApplication>\n',
    "app/composition/main_window.hpp": '#include "app/features/window_globals.hpp"\n'
                                       '#include "app/window/records/callback_host.hpp"\n',
    "app/features/tasks/tasks_wiring.cpp": '#include "app/composition/main_window.hpp"\n'
                                           '#include "app/shared/undo_memory.hpp"\n',
    # One way between features: the shell above the notes, the notes above the tasks.
    "app/features/shell/shell_handlers.cpp": '#include "app/features/notes/note_handlers.hpp"\n',
    "app/features/notes/note_handlers.cpp": '#include "app/features/tasks/task_handlers.hpp"\n',
    "app/shared/undo_memory.cpp": '#include "app/core/after_change.hpp"\n'
                                  '#include "app/state/app_state.hpp"\n',
    "app/sign_in/sign_in.hpp": '#include "app/environment/environment.hpp"\n#include "sign_in/browser_hand_off.hpp"\n',
    "app/window/text/text_window.cpp": '#include "app/window/accessibility/text_changes.hpp"\n'
                                       '#include "app/window/records/row_fill.hpp"\n',
    "app/window/accessibility/whole_text.cpp": '#include "app/window/text/text_window.hpp"\n',
}

# (the file planted, its line, the message piece; a file's message names it, a folder's the folder)
CASES = [
    ("domain/core/model.hpp", '#include "storage/database.hpp"\n', "domain includes storage"),
    ("sync/engine.hpp", '#include "integrations/notifier.hpp"\n', "sync includes integrations"),
    ("updates/manifest.hpp", '#include "sync/client.hpp"\n', "updates includes sync"),
    ("app/features/tasks/tasks_models.cpp", '#include "app/demo/demo_words.hpp"\n',
     "app/features includes app/demo"),
    ("app/window/drawn/theme.hpp", '#include "app/life/startup.hpp"\n', "app/window includes app/life"),
    # The window's QML types sit below every feature: only the composed window names them all.
    ("app/window/records/row_model.cpp", '#include "app/features/tasks/tasks_state.hpp"\n',
     "app/window includes app/features"),
    ("app/window/records/callback_host.cpp", '#include "app/composition/main_window.hpp"\n',
     "app/window includes app/composition"),
    ("app/sign_in/sign_in.cpp", '#include "app/core/clock.hpp"\n', "app/sign_in includes app/core"),
    # The change flow names no feature: a feature registers its builders from the feature list.
    ("app/core/after_change.cpp", '#include "app/features/tasks/tasks_models.hpp"\n',
     "app/core includes app/features"),
    # What the features share of the window sits below them all.
    ("app/shared/undo_memory.cpp", '#include "app/features/shell/shell_handlers.hpp"\n',
     "app/shared includes app/features"),
    # Feature folders point one way: never both ways, nor round a circle.
    ("app/features/tasks/task_handlers.cpp", '#include "app/features/notes/notes_models.hpp"\n',
     "app/features/tasks includes app/features/notes, which includes it"),
    ("app/features/tasks/task_handlers.cpp", '#include "app/features/shell/shell_handlers.hpp"\n',
     "app/features/tasks includes app/features/shell, which leads back to it"),
    ("app/environment/environment.cpp", "#include <QString>\n", "app/environment is free of Qt"),
    ("app/loose.cpp", "int x;\n", "a source outside the app's folders"),
    ("app/mystery/thing.hpp", "\n", "app/mystery: a folder of no known layer"),
    ("elsewhere/thing.hpp", "\n", "src/elsewhere: a folder of no known layer"),
    # What is drawn and the records name no other room of the window.
    ("app/window/drawn/progress_ring.cpp", '#include "app/window/accessibility/atspi_states.hpp"\n',
     "app/window/drawn includes app/window/accessibility"),
    ("app/window/records/row_model.cpp", '#include "app/window/text/text_window.hpp"\n',
     "app/window/records includes app/window/text"),
    ("app/window/loose.hpp", "\n", "a source outside the window's rooms"),
    ("app/window/mystery/thing.hpp", "\n", "app/window/mystery: a folder of no known room"),
]


def run(checker: str, files: dict) -> subprocess.CompletedProcess:
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp) / "src"
        for name, text in files.items():
            path = root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(path.read_text() + text if path.exists() else text)
        for layer in ("domain", "storage", "net", "sync", "sign_in", "updates", "integrations",
                      "modules", "app"):
            (root / layer).mkdir(exist_ok=True)
        return subprocess.run([sys.executable, checker, str(root)], capture_output=True, text=True)


def main() -> int:
    checker = sys.argv[1]
    failures = []
    sound = run(checker, SOUND)
    if sound.returncode != 0:
        failures.append(f"the sound tree failed:\n{sound.stdout}")
    for name, line, expected in CASES:
        result = run(checker, {**SOUND, name: line})
        named = name if "folder" not in expected else ""
        if result.returncode != 1 or expected not in result.stdout or named not in result.stdout:
            failures.append(f"{name} with {line.strip()!r}: rc {result.returncode}, wanted "
                            f"{expected!r} in:\n{result.stdout}{result.stderr}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
