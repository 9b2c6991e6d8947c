#!/usr/bin/env bash
# Prepara a máquina, compila tudo e roda a suíte inteira de testes duas vezes:
# compilação otimizada e compilação com AddressSanitizer + UBSan, as duas ao mesmo tempo
# (metade dos núcleos cada, cada uma com o seu servidor X); depois, os alvos de fuzzing por
# um tempo curto cada (ferramentas/fuzz.sh), vários ao mesmo tempo.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"
./ferramentas/dependencias.sh

nucleos=$(nproc)
metade=$(( nucleos / 2 > 0 ? nucleos / 2 : 1 ))
# rodar <pasta> <primeiro número de tela X a tentar> <opções do cmake...>: números de partida
# diferentes, para que os dois xvfb-run -a não escolham a mesma tela ao mesmo tempo.
rodar() {
  local pasta=$1 tela=$2; shift 2
  cmake -S . -B "$pasta" -G Ninja "$@" >/dev/null
  cmake --build "$pasta" -j "$metade"
  xvfb-run -a -n "$tela" -s "-screen 0 1600x1000x24" ctest --test-dir "$pasta" --output-on-failure -j "$metade"
}

# As duas linhas em paralelo, cada uma no seu registro, mostrado inteiro no fim.
registros=$(mktemp -d)
trap 'rm -rf "$registros"' EXIT
rodar build 99 -DCMAKE_BUILD_TYPE=Release >"$registros/otimizada.log" 2>&1 &
otimizada=$!
rodar build-san 199 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DONDARIS_SANITIZAR=ON -DONDARIS_BENCH=OFF \
  >"$registros/sanitizadores.log" 2>&1 &
sanitizadores=$!
falhou=0
echo "== compilação otimizada =="
wait "$otimizada" || falhou=1
cat "$registros/otimizada.log"
echo "== compilação com sanitizadores =="
wait "$sanitizadores" || falhou=1
cat "$registros/sanitizadores.log"
[ "$falhou" = 0 ] || { echo "testes: falhou"; exit 1; }
echo "== fuzzing =="
./ferramentas/fuzz.sh
