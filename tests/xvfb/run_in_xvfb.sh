#!/bin/sh
# run_in_xvfb.sh WxH COMMAND...: runs the command inside a private Xvfb of that size.
. "$(dirname "$0")/lib.sh"
size=$1
shift
xvfb_start "$size"
"$@"
