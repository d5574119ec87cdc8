#!/usr/bin/env bash
# The menu entry and the software-centre description pass their validators.
set -euo pipefail
packaging="$(dirname "$0")/../../packaging"
desktop-file-validate "$packaging/morupo.desktop"
appstreamcli validate --no-net "$packaging/morupo.metainfo.xml"
echo "PASS"
