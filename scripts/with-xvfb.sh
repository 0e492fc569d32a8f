#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (for tests that need a real window system,
# such as the web pages' engine), whatever platform the environment asks for.
set -euo pipefail
# The web engine's sandbox refuses to run as root; a normal user keeps it.
if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$@"
