#!/usr/bin/env bash
# Instala os pacotes Debian de que a compilação, os programas e os testes precisam.
# Pode rodar quantas vezes for preciso: não faz nada quando tudo já está instalado.
set -euo pipefail

pacotes=(
  cmake ninja-build g++ pkg-config ccache
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libimgui-dev libstb-dev libsdl2-dev libgl-dev
  libusb-1.0-0-dev libcurl4-openssl-dev libssl-dev libfftw3-dev
  xvfb xauth fonts-dejavu-core xdg-utils locales
  # O servidor HTTPS local dos testes do atualizador, com os certificados feitos na hora.
  python3 openssl
  # Só o par da medição do CAN em bench/ (roda como programa à parte; nada o liga).
  sigrok-cli
  clang libclang-rt-dev
)

faltam=()
for p in "${pacotes[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    faltam+=("$p")
  fi
done

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

if [ ${#faltam[@]} -gt 0 ]; then
  echo "instalando: ${faltam[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${faltam[@]}" >/dev/null
fi

# Os testes conferem a formatação também sob um locale de vírgula decimal.
if ! locale -a 2>/dev/null | grep -qi '^pt_BR\.utf-\?8$'; then
  "${sudo_cmd[@]}" localedef -i pt_BR -c -f UTF-8 pt_BR.UTF-8
fi
