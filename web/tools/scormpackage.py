"""Packs the one-file page as a SCORM 1.2 package, for a learning platform to
host: the page as index.html (program, fonts and styles inside it, so that
it fetches nothing after itself, even where a platform's mobile app plays it
from local files with no service worker and no WebAssembly type for a
separate file), the licence texts of what it carries, and at the root a
manifest (imsmanifest.xml) that names index.html as a content that speaks to
the platform and lists every file beside it.

The zip is the same bytes at every build of the same page: names in sorted
order, one fixed date and the same permissions on every entry.

usage: scormpackage.py --page memoires.html --licence FILE... --facts pagefacts.json
                       --out PACKAGE.zip

The package's title is the program's (pagefacts.json, "packageTitle").
"""

import argparse
import json
import pathlib
import zipfile
from xml.sax.saxutils import escape, quoteattr

MANIFEST = "imsmanifest.xml"
# The earliest date a zip can hold: no build's clock gets in.
FIXED_DATE = (1980, 1, 1, 0, 0, 0)


def manifest(files, title):
    """The manifest of a package titled `title` whose start page is
    index.html, listing `files` (paths relative to the root, with "/"). The manifest does not
    list itself."""
    listed = "".join(f"      <file href={quoteattr(name)}/>\n" for name in files)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="memoires" version="1.0"
    xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="memoires-organization">
    <organization identifier="memoires-organization">
      <title>{escape(title)}</title>
      <item identifier="memoires-item" identifierref="memoires-page" isvisible="true">
        <title>{escape(title)}</title>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="memoires-page" type="webcontent" adlcp:scormtype="sco" href="index.html">
{listed}    </resource>
  </resources>
</manifest>
"""


def entry(name):
    info = zipfile.ZipInfo(name, date_time=FIXED_DATE)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.create_system = 3  # Unix, whatever builds it
    info.external_attr = 0o100644 << 16  # a plain file, rw-r--r--
    return info


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", type=pathlib.Path, required=True)
    parser.add_argument("--licence", type=pathlib.Path, action="append", default=[])
    parser.add_argument("--facts", type=pathlib.Path, required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    args = parser.parse_args()

    contents = {"index.html": args.page.read_bytes()}
    for licence in args.licence:
        if licence.name in contents or licence.name == MANIFEST:
            raise SystemExit(f"two files of the package named {licence.name}")
        contents[licence.name] = licence.read_bytes()
    files = sorted(contents)
    title = json.loads(args.facts.read_text(encoding="utf-8"))["packageTitle"]
    contents[MANIFEST] = manifest(files, title).encode("utf-8")
    partial = args.out.with_name(args.out.name + ".part")
    with zipfile.ZipFile(partial, "w") as package:
        for name in sorted(contents):
            package.writestr(entry(name), contents[name], compresslevel=9)
    partial.replace(args.out)


if __name__ == "__main__":
    main()
