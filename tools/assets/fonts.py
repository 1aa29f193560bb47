"""The two fonts, copied unmodified under the file names the game loads."""

from common import Asset, copy_file

ANDIKA = "/usr/share/fonts/truetype/andika/Andika-Bold.ttf"
LIBERATION = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"


def assets():
    return [
        Asset("Marker Felt.ttf", "font", copy_file(ANDIKA),
              source="Andika Bold by SIL International, unmodified (Debian fonts-sil-andika)",
              licence="OFL-1.1 (licences/fonts-sil-andika.copyright.txt)"),
        Asset("arial.ttf", "font", copy_file(LIBERATION),
              source="Liberation Sans Regular, unmodified (Debian fonts-liberation2)",
              licence="OFL-1.1 (licences/fonts-liberation2.copyright.txt)"),
    ]
