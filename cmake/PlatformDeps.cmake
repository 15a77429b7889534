# Libraries the platform layer wraps; each is a Debian package that scripts/setup.sh installs.
