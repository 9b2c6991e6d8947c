#!/usr/bin/env bash
# nucleo::decodificarCan ao lado do sigrok-cli (pacote Debian sigrok-cli) na mesma captura
# longa do CAN da demonstração a 10 MS/s: os dois rodam aqui e os quadros são comparados.
# Uso: bench/comparar_can_sigrok.sh [pasta dos programas] [amostras]
set -euo pipefail

bin=${1:-build/bin}
amostras=${2:-100000000}
command -v sigrok-cli >/dev/null || { echo "falta o sigrok-cli (ferramentas/dependencias.sh)"; exit 2; }

pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT

"$bin/comparar_can_sigrok" gerar "$pasta" "$amostras"
inicio=$(date +%s%N)
sigrok-cli -I binary:numchannels=1:samplerate=10000000 -i "$pasta/logica.bin" \
  -P can:can_rx=0:nominal_bitrate=500000 -A can=sof:id:full-id:data:crc-sequence:ack-slot \
  --protocol-decoder-samplenum >"$pasta/sigrok.txt"
fim=$(date +%s%N)
"$bin/comparar_can_sigrok" comparar "$pasta" "$((fim - inicio))"
