#!/bin/sh
# Installs the independent AMF codecs (npm ci) next to this script, once, for
# any number of callers at the same time: test processes start in parallel.
# One caller installs under the lock while the others wait for it, and the
# packages are installed in a staging folder and moved into place in one
# rename, so node_modules/amf3-ts never exists half-extracted (npm creates a
# package's folder before it fills it) and a failed install leaves nothing
# behind. Exits non-zero when the install failed.
set -e
cd "$(dirname "$0")"
exec 9>.install.lock
flock 9
if [ -d node_modules/amf3-ts ]; then exit 0; fi
rm -rf .staging node_modules
mkdir .staging
cp package.json package-lock.json .staging/
if ! (cd .staging && npm ci --no-audit --no-fund); then
  rm -rf .staging
  exit 1
fi
mv .staging/node_modules node_modules
rm -rf .staging
