"""Key presses on an X display through the XTEST extension, as `xdotool key` makes them, from a
connection kept open: a table presses hundreds of keys, and starting xdotool for each (its
process, its connection and its pause between key events) took a fifth of a table's time. The
same connection tells who holds the clipboard.

Keys are named as xdotool names them (`Tab`, `shift+Tab`, `ctrl+shift+z`, `D`); a key this
keyboard's map does not hold on its first two levels is left to xdotool (press returns False).
"""

import ctypes

# xdotool's names for the modifiers it holds around a key.
MODIFIERS = {"ctrl": "Control_L", "control": "Control_L", "shift": "Shift_L", "alt": "Alt_L",
             "super": "Super_L", "meta": "Meta_L"}


class XInput:
    def __init__(self, display):
        self.x = ctypes.CDLL("libX11.so.6")
        self.xtest = ctypes.CDLL("libXtst.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XStringToKeysym.restype = ctypes.c_ulong
        self.x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
        self.x.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                               ctypes.POINTER(ctypes.c_int)]
        self.x.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                            ctypes.POINTER(ctypes.c_int)]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x.XInternAtom.restype = ctypes.c_ulong
        self.x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.x.XGetSelectionOwner.restype = ctypes.c_ulong
        self.x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                 ctypes.c_ulong]
        self.display = self.x.XOpenDisplay(display.encode())
        if not self.display:
            raise OSError(f"cannot open the display {display}")
        self.keys = self._keymap()
        self.clipboard = self.x.XInternAtom(self.display, b"CLIPBOARD", 0)

    def clipboard_owner(self):
        """The window that holds the clipboard now (0: none)."""
        return self.x.XGetSelectionOwner(self.display, self.clipboard)

    def _keymap(self):
        """keysym -> (keycode, level) for the first two levels of every key, the lowest first."""
        low, high = ctypes.c_int(), ctypes.c_int()
        self.x.XDisplayKeycodes(self.display, ctypes.byref(low), ctypes.byref(high))
        per = ctypes.c_int()
        count = high.value - low.value + 1
        table = self.x.XGetKeyboardMapping(self.display, low.value, count, ctypes.byref(per))
        keys = {}
        try:
            for level in range(min(2, per.value)):
                for i in range(count):
                    keysym = table[i * per.value + level]
                    if keysym and keysym not in keys:
                        keys[keysym] = (low.value + i, level)
        finally:
            self.x.XFree(table)
        return keys

    def _code(self, name):
        found = self.keys.get(self.x.XStringToKeysym(name.encode()))
        return found if found is not None else (None, None)

    def press(self, chord):
        """Presses and lets go of `chord` (xdotool's `key` words); False when a key of it is not
        on the map's first two levels, with nothing sent."""
        *held, last = chord.split("+")
        codes = []
        for word in held:
            code, level = self._code(MODIFIERS.get(word.lower(), word))
            if code is None or level != 0:
                return False
            codes.append(code)
        code, level = self._code(last)
        if code is None:
            return False
        if level == 1:
            shift, _ = self._code("Shift_L")
            if shift is None:
                return False
            if shift not in codes:
                codes.append(shift)
        fake = self.xtest.XTestFakeKeyEvent
        for held_code in codes:
            fake(self.display, held_code, 1, 0)
        fake(self.display, code, 1, 0)
        fake(self.display, code, 0, 0)
        for held_code in reversed(codes):
            fake(self.display, held_code, 0, 0)
        # Back only once the server has taken them, as xdotool returns.
        self.x.XSync(self.display, 0)
        return True

    def close(self):
        if self.display:
            self.x.XCloseDisplay(self.display)
            self.display = None
