#!/usr/bin/env bash
# The layering rules of the tree's #include "…" lines; prints each line that
# breaks one and exits 1 if any does.
#  - platform/ is the ground: it includes no business area, framework,
#    stored routine or host program;
#  - edoc/ below its consoles: nothing under edoc/ outside edoc/consoles/
#    includes edoc/consoles/, shipments/ or invoices/;
#  - integrations/ reaches the consoles only through the seams of
#    integrations/clientes: it includes nothing of edoc/.
set -uo pipefail
cd "${1:-$(dirname "$0")/..}"
status=0
rule() {  # rule TEXT FOLDER PATTERN [EXCLUDED-FOLDER]
  local found
  found=$(grep -rnE --include='*.cpp' --include='*.h' "^[[:space:]]*#[[:space:]]*include[[:space:]]+\"($3)/" "$2" |
          { if [ -n "${4:-}" ]; then grep -v "^$4/"; else cat; fi; })
  if [ -n "$found" ]; then
    echo "$1:"; echo "$found"; status=1
  fi
}
areas='billing|purchase|entry_notes|payables|receivables|edoc|invoices|shipments|integrations|waybill_report'
rule "platform/ includes what stands above it" platform "$areas|framework|packages|shell|host"
rule "edoc/ outside consoles/ includes a layer above it" edoc 'edoc/consoles|shipments|invoices' edoc/consoles
rule "integrations/ includes edoc/" integrations 'edoc'
exit $status
