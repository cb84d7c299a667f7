import js from '@eslint/js';
import { defineConfig } from 'eslint/config';
import { createNodeResolver, importX } from 'eslint-plugin-import-x';
import globals from 'globals';
import reactHooks from 'eslint-plugin-react-hooks';
import tseslint from 'typescript-eslint';

// The recommended rules and no import cycles: a cycle makes module start-up order depend on
// which file happens to be imported first, and it is how layers quietly stop being layers.
export default defineConfig(
  { ignores: ['dist/', 'e2e/artifacts/'] },
  js.configs.recommended,
  tseslint.configs.recommended,
  {
    plugins: { 'import-x': importX },
    settings: {
      'import-x/extensions': ['.ts', '.tsx', '.js', '.mjs'],
      'import-x/parsers': { '@typescript-eslint/parser': ['.ts', '.tsx'] },
      // Imports are relative and extension-less, as the bundler resolves them.
      'import-x/resolver-next': [createNodeResolver({ extensions: ['.ts', '.tsx', '.js', '.mjs'] })],
    },
    rules: { 'import-x/no-cycle': 'error' },
  },
  { files: ['src/**'], languageOptions: { globals: globals.browser } },
  // Preact's hooks go by the same names and keep the same rules as React's.
  {
    files: ['src/**'],
    plugins: { 'react-hooks': reactHooks },
    rules: { 'react-hooks/rules-of-hooks': 'error', 'react-hooks/exhaustive-deps': 'error' },
  },
  // lib/ is plain logic under the page: it takes what it needs as arguments, never from the app.
  {
    files: ['src/lib/**'],
    rules: {
      'import-x/no-restricted-paths': [
        'error',
        { zones: [{ target: './src/lib', from: './src/app', message: 'lib/ takes what it needs as arguments.' }] },
      ],
    },
  },
  { files: ['public/sw.js'], languageOptions: { globals: globals.serviceworker } },
  // The page writes its dates and figures itself (lib/format.ts): the first locale-aware call
  // in a new tab loads the browser's locale data, a long task on a slow machine.
  {
    files: ['src/**'],
    ignores: ['src/**/*.test.ts'],
    rules: {
      'no-restricted-globals': ['error', { name: 'Intl', message: 'Format with lib/format.ts.' }],
      'no-restricted-properties': [
        'error',
        ...['toLocaleString', 'toLocaleDateString', 'toLocaleTimeString', 'localeCompare'].map((property) => ({
          property,
          message: 'Format or compare without locale data (lib/format.ts).',
        })),
      ],
    },
  },
  // The browser tests are node scripts whose callbacks also run inside the page.
  { files: ['e2e/**', '*.config.*'], languageOptions: { globals: { ...globals.node, ...globals.browser } } },
);
