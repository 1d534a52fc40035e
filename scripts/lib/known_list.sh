# Sourced by the checks that keep a list of levels known to fail, waiting for a redesign.
# Such a list only shrinks: a level that fails and is not on it is a new fault, and a
# listed level that no longer fails must come off the list, so that it stays fixed.
check_known_list() { # what fails, list name, known levels, failing levels; 1 if they differ
  local what=$1 name=$2 known=$3 failing=$4 level differ=0
  for level in $failing; do
    if ! grep -qw "$level" <<<"$known"; then
      echo "level $level $what" >&2
      differ=1
    fi
  done
  for level in $known; do
    if ! grep -qw "$level" <<<"$failing"; then
      echo "level $level no longer $what: take it off $name in $0" >&2
      differ=1
    fi
  done
  return "$differ"
}
