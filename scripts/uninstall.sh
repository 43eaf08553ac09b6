#!/usr/bin/env bash
# Undoes `cmake --install BUILD`: removes the files it listed in
# BUILD/install_manifest.txt, then each folder that install made
# (BUILD/install_folders.txt) once it is empty, the deepest first. Folders that
# were there before the install stay, empty or not. Usage: scripts/uninstall.sh [BUILD]
set -euo pipefail
build=${1:-build}
manifest=$build/install_manifest.txt
folders=$build/install_folders.txt
[ -f "$manifest" ] || { echo "uninstall: no $manifest: nothing was installed from $build" >&2; exit 1; }
while IFS= read -r file || [ -n "$file" ]; do  # the manifest's last line has no newline
    [ -z "$file" ] && continue
    if [ -e "$file" ] || [ -L "$file" ]; then rm -v -- "$file"; fi
done <"$manifest"
if [ -f "$folders" ]; then
    while IFS= read -r folder; do
        if [ -d "$folder" ] && [ -z "$(ls -A -- "$folder")" ]; then rmdir -v -- "$folder"; fi
    done < <(awk 'NF { print length($0) "\t" $0 }' "$folders" | sort -rn | cut -f2-)
    rm -- "$folders"
fi
