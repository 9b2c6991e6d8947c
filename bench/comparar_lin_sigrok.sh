#!/usr/bin/env bash
# nucleo::decodificarLin ao lado do sigrok-cli (pacote Debian sigrok-cli) na mesma captura
# longa do LIN da demonstração a 10 MS/s: os dois rodam aqui e os quadros são comparados.
# Uso: bench/comparar_lin_sigrok.sh [pasta dos programas] [amostras]
set -euo pipefail

bin=${1:-build/bin}
amostras=${2:-10000000}
command -v sigrok-cli >/dev/null || { echo "falta o sigrok-cli (ferramentas/dependencias.sh)"; exit 2; }

pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT

"$bin/comparar_lin_sigrok" gerar "$pasta" "$amostras"
baud=$(cat "$pasta/baud.txt")
inicio=$(date +%s%N)
sigrok-cli -I binary:numchannels=1:samplerate=10000000 -i "$pasta/logica.bin" \
  -P uart:rx=0:baudrate="$baud",lin -A lin >"$pasta/sigrok.txt"
fim=$(date +%s%N)
"$bin/comparar_lin_sigrok" comparar "$pasta" "$((fim - inicio))"
