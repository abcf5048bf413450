#!/usr/bin/env bash
# Runs one scenario on a virtual display of its own. Displays are searched from a random number,
# so that scenarios started at the same moment elsewhere on the machine do not pick the same one.
# -noreset: by default the server resets when its last client leaves and refuses the connections
# that come meanwhile; a viewer started then could not open the display and would end at once
# (Qt aborts), as could an xdotool call.
exec xvfb-run -a -n $((RANDOM % 400 + 100)) -s "-screen 0 1280x1024x24 -noreset" "$@"
