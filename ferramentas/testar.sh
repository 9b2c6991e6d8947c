#!/usr/bin/env bash
# Prepara a máquina, compila tudo e roda a suíte inteira de testes duas vezes:
# compilação otimizada e compilação com AddressSanitizer + UBSan; depois, os alvos de
# fuzzing por um tempo curto cada (ferramentas/fuzz.sh).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"
./ferramentas/dependencias.sh

nucleos=$(nproc)
rodar() {
  local pasta=$1; shift
  cmake -S . -B "$pasta" -G Ninja "$@" >/dev/null
  cmake --build "$pasta" -j "$nucleos"
  xvfb-run -a -s "-screen 0 1600x1000x24" ctest --test-dir "$pasta" --output-on-failure -j "$nucleos"
}

echo "== compilação otimizada =="
rodar build -DCMAKE_BUILD_TYPE=Release
echo "== compilação com sanitizadores =="
rodar build-san -DCMAKE_BUILD_TYPE=RelWithDebInfo -DONDARIS_SANITIZAR=ON -DONDARIS_BENCH=OFF
echo "== fuzzing =="
./ferramentas/fuzz.sh
