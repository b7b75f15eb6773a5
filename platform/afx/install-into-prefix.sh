#!/usr/bin/env bash
# Windows of the tests are not handed to a window manager (there is none under Xvfb), so that
# hiding one does not wait for the manager's answer.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
exit 0
