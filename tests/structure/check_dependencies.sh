#!/usr/bin/env bash
# Fails when an #include goes against the direction of the libraries:
#   core  <-  gui/ui  <-  gui/widgets  <-  gui/windows  <-  app
# and when the core includes Qt. Every quoted include must name a file of the
# same folder or of a layer the including file may see.
# Usage: check_dependencies.sh SOURCE_ROOT
set -uo pipefail
root=$(cd "${1:-.}" && pwd)
cd "$root" || exit 2
violations=0
include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^">]+)[">]'

report() {
    echo "$1:$2: $3" >&2
    violations=$((violations + 1))
}

# Folders a layer's quoted includes may resolve in (include roots + prefixes).
allowed_for() {
    case $1 in
    src/core/*) echo "src/core/" ;;
    src/gui/ui/*) echo "src/core/ src/gui/ui/" ;;
    src/gui/widgets/*) echo "src/core/ src/gui/ui/ src/gui/widgets/" ;;
    src/gui/windows/*) echo "src/core/ src/gui/ui/ src/gui/widgets/ src/gui/windows/" ;;
    src/app/*) echo "src/core/ src/gui/ui/ src/gui/widgets/ src/gui/windows/ src/app/" ;;
    esac
}

while IFS= read -r file; do
    allowed=$(allowed_for "$file")
    dir=$(dirname "$file")
    line_no=0
    while IFS= read -r line; do
        line_no=$((line_no + 1))
        [[ $line =~ $include_re ]] || continue
        kind=${BASH_REMATCH[1]}
        name=${BASH_REMATCH[2]}
        if [[ $kind == "<" ]]; then
            if [[ $file == src/core/* && $name =~ ^Q ]]; then
                report "$file" "$line_no" "the core includes Qt: <$name>"
            fi
            continue
        fi
        [[ -f $dir/$name ]] && continue
        found=""
        for root_dir in src/core src/gui src; do
            [[ -f $root_dir/$name ]] || continue
            target="$root_dir/$name"
            for prefix in $allowed; do
                [[ $target == "$prefix"* ]] && found=$target
            done
            [[ -n $found ]] && break
            report "$file" "$line_no" "includes $target, which its layer must not see"
            found=reported
            break
        done
        [[ -z $found ]] && report "$file" "$line_no" "includes \"$name\", which is no file of the source tree"
    done <"$file"
done < <(find src -name '*.h' -o -name '*.cpp' | sort)

if ((violations > 0)); then
    echo "$violations include(s) against the direction core <- gui/ui <- gui/widgets <- gui/windows <- app" >&2
    exit 1
fi
echo "includes follow core <- gui/ui <- gui/widgets <- gui/windows <- app"
