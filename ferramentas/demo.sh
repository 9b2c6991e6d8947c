#!/usr/bin/env bash
# Prepara a máquina, compila e abre o Ondaris em modo demonstração (sem aparelho).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"
./ferramentas/dependencias.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"
exec ./build/bin/Ondaris --demo "$@"
