#!/usr/bin/env bash
# Runs one scenario on a virtual display of its own. Displays are searched from a random number,
# so that scenarios started at the same moment elsewhere on the machine do not pick the same one.
exec xvfb-run -a -n $((RANDOM % 400 + 100)) -s "-screen 0 1280x1024x24" "$@"
