#!/usr/bin/env bash
# scripts/format-check on files of its own: a file laid out as clang-format lays it out passes, one
# that is not fails with its name and the change, --fix lays it out, and what cannot be checked is
# said so rather than passed.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/format-check"
command -v clang-format >/dev/null || { echo "format_check: no clang-format, skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the check with the given arguments; its status, output and errors land in $work.
run() {
  status=0
  "$check" "$@" >"$work/out" 2>"$work/err" || status=$?
}

printf 'int Twice(int x) {\n  return 2 * x;\n}\n' >"$work/good.cpp"
printf 'int  Twice( int x ){return 2*x;}\n' >"$work/bad.cpp"

run "$work/good.cpp"
[ "$status" = 0 ] || fail "a formatted file failed ($status): $(cat "$work/err")"
[ ! -s "$work/out" ] && [ ! -s "$work/err" ] || fail "a formatted file printed something"

run "$work/good.cpp" "$work/bad.cpp"
[ "$status" = 1 ] || fail "an unformatted file gave status $status"
grep -q "bad.cpp" "$work/err" || fail "the unformatted file is not named: $(cat "$work/err")"
grep -q "good.cpp" "$work/err" && fail "the formatted file is named too"
grep -q '^+  return 2 \* x;$' "$work/out" || fail "the change is not shown: $(cat "$work/out")"

before=$(cat "$work/good.cpp")
run --fix "$work/good.cpp" "$work/bad.cpp"
[ "$status" = 0 ] || fail "--fix gave status $status"
cmp -s "$work/bad.cpp" "$work/good.cpp" || fail "--fix laid it out as: $(cat "$work/bad.cpp")"
[ "$(cat "$work/good.cpp")" = "$before" ] || fail "--fix changed a formatted file"
run "$work/bad.cpp"
[ "$status" = 0 ] || fail "the fixed files still differ: $(cat "$work/err")"

run "$work/missing.cpp"
[ "$status" = 2 ] || fail "a missing file gave status $status"
CLANG_FORMAT="$work/no-such-program" run "$work/good.cpp"
[ "$status" = 2 ] || fail "a missing clang-format gave status $status"
echo "format_check: passed"
